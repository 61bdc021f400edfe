// The second network's revenue report: the stored amount per format, the "ad_impression" event at
// each 0.01 step, the ad-revenue impression of every call, and stored texts of other formats.
#include <variant>

#include "AdFixture.h"

namespace {

using sdk::second::AdValue;
using sdk::second::PrecisionType;

// Feeds paid amounts to the caller's PaidAdAnalytics and compares three records: the preference
// store, the analytics events and the revenue impressions. A payment is added to the amount stored
// for its format; the call that brings the sum to 0.01 or more reports that sum as the event's
// value and puts the stored amount back to 0. The impression takes the single payment, not the
// sum. Since the running amount lives in the store as text, some tests also change that text or
// the device's decimal separator between payments.
class SecondNetworkRevenue : public AdFixture {
  protected:
    // The revenue events alone: the run's own game events (the menu's start) are not part of
    // these cases.
    static std::vector<sdk::AnalyticsEvent> RevenueEvents() {
        std::vector<sdk::AnalyticsEvent> out;
        for (auto& e : sdk::Analytics().events())
            if (e.name == "ad_impression") out.push_back(e);
        return out;
    }
    void SetUp() override {
        AdFixture::SetUp();
        StartRun();
    }
    // Amounts are in micros, a million to one unit of currency, so 4000 is 0.004. The response and
    // adapter are fixed, and the adapter name comes back as the event's "network".
    static void Pay(const std::string& format, int64_t micros, const std::string& currency = "USD",
                    PrecisionType precision = PrecisionType::Precise) {
        Second().PaidAdAnalytics(format, {"resp", "TestAdapter"},
                                 AdValue{micros, currency, precision});
    }
    // Compares the stored text and not a number, so its spelling is checked too; "(none)" tells a
    // format never paid from one put back to "0".
    static std::string Stored(const std::string& format) {
        return eng::E().prefs.GetString("tROAS" + format, "(none)");
    }
    static size_t Impressions() { return sdk::RevenueControl().impressions().size(); }
    // Needs a payment first, since back() on an empty list is undefined.
    static const sdk::RevenueImpression& LastImpression() {
        return sdk::RevenueControl().impressions().back();
    }
};

struct Step {
    const char* format;
    int64_t micros;
    const char* banner;   // stored "tROASBANNER" afterwards
    const char* appOpen;  // stored "tROASAppOpen" afterwards
    double eventValue;    // 0: no event
};

TEST_F(SecondNetworkRevenue, AmountsAddUpPerFormatAndReportEachCentStep) {
    // Three BANNER payments of 0.004 give 0.004, 0.008 and then 0.012, which passes the step: the
    // event carries 0.012 and the store returns to 0, while AppOpen keeps its own 0.004. Later
    // 9999 micros stay just short at 0.009999, and one more micro makes exactly 0.01, which counts
    // as reached.
    const Step steps[] = {
        {"BANNER", 4000, "0.004", "(none)", 0},   {"BANNER", 4000, "0.008", "(none)", 0},
        {"AppOpen", 4000, "0.008", "0.004", 0},   {"BANNER", 4000, "0", "0.004", 0.012},
        {"BANNER", 10000, "0", "0.004", 0.01},    {"BANNER", 9999, "0.009999", "0.004", 0},
        {"AppOpen", 6000, "0.009999", "0", 0.01}, {"BANNER", 1, "0", "0", 0.01},
    };
    size_t events = 0;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(i);
        Pay(s.format, s.micros);
        EXPECT_EQ(Stored("BANNER"), s.banner);
        EXPECT_EQ(Stored("AppOpen"), s.appOpen);
        const auto all = RevenueEvents();
        if (s.eventValue > 0) {
            // The assertion evaluates its arguments once, so the count goes up by one here; the
            // check after the block then covers steps with and without an event.
            ASSERT_EQ(all.size(), ++events);
            EXPECT_EQ(all.back().name, "ad_impression");
            EXPECT_DOUBLE_EQ(std::get<double>(all.back().params.at(0).value), s.eventValue);
        }
        EXPECT_EQ(all.size(), events);
        ASSERT_EQ(Impressions(), i + 1);
        // The ecpm is the value of a thousand such impressions: 4000 micros are 0.004, times 1000
        // is 4, the same as micros / 1000.
        EXPECT_DOUBLE_EQ(LastImpression().ecpm, static_cast<double>(s.micros) / 1000);
    }
}

TEST_F(SecondNetworkRevenue, EventAndImpressionCarryTheAdValueAndTheServingAdapter) {
    // 12000 micros pass the step in a single call, so one payment gives both the event and the
    // impression.
    Pay("AppOpen", 12000, "EUR", PrecisionType::Estimated);
    ASSERT_EQ(RevenueEvents().size(), 1u);
    const auto params = RevenueEvents()[0].params;
    // The parameters are read by position, so their order is fixed by this test as well as their
    // names.
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0].name, "value");
    EXPECT_EQ(params[1].name, "currency");
    EXPECT_EQ(std::get<std::string>(params[1].value), "EUR");
    EXPECT_EQ(params[2].name, "precision");
    EXPECT_EQ(std::get<std::string>(params[2].value), "Estimated");
    EXPECT_EQ(params[3].name, "network");
    EXPECT_EQ(std::get<std::string>(params[3].value), "TestAdapter");

    const auto& imp = LastImpression();
    EXPECT_EQ(imp.adNetwork, AdmobMedAdscaller::kNetworkName);
    EXPECT_EQ(imp.mediationPlatform, AdmobMedAdscaller::kNetworkName);
    EXPECT_EQ(imp.adAppId, "your_app_id");
    EXPECT_EQ(imp.adId, std::string(AdmobMedAdscaller::kNetworkLowerName) + "_ad_id");
    EXPECT_EQ(imp.currency, "EUR");
    EXPECT_DOUBLE_EQ(imp.ecpm, 12.0);
    EXPECT_TRUE(imp.rendered);

    // An empty currency text is reported as USD.
    Pay("BANNER", 1000, "");
    EXPECT_EQ(LastImpression().currency, "USD");
}

TEST_F(SecondNetworkRevenue, FormatTextsGiveTheAdTypeAndUnknownOnesWarn) {
    // Texts are matched letter by letter, case included: "BANNER" gives 5 but "banner" gives 8,
    // the type of every text not recognised.
    const std::pair<const char*, int> types[] = {
        {"INTERTITIAL", 3}, {"Rewarded", 1},     {"BANNER", 5}, {"MREC", 6},
        {"AppOpen", 7},     {"INTERSTITIAL", 8}, {"banner", 8}, {"appopen", 8},
    };
    for (const auto& [format, type] : types) {
        SCOPED_TRACE(format);
        auto warnings = [] {
            return eng::E().trace.Count(eng::TraceKind::Warning, "Unknown Ad Format: ");
        };
        // Warnings of earlier rows stay in the timeline, so each row compares against the count
        // before its own payment.
        int before = warnings();
        Pay(format, 100);
        EXPECT_EQ(LastImpression().adType, type);
        EXPECT_EQ(warnings(), before + (type == 8 ? 1 : 0));
        if (type == 8) {
            EXPECT_TRUE(eng::E().trace.Contains(eng::TraceKind::Warning,
                                                std::string("Unknown Ad Format: ") + format));
        }
    }
}

struct StoredCase {
    const char* stored;
    char separator;  // the device's number format
    const char* after;
    // True when the stored text cannot be read: a warning is logged and the payment is added to 0.
    bool reset;
};

// Amounts are written invariant, so a change of the device's number format cannot make a stored
// amount unreadable; older device-format texts still read, and unreadable ones start over.
TEST_F(SecondNetworkRevenue, StoredTextsOfEitherNumberFormatReadAndBadOnesStartOver) {
    // A readable 0.004 plus the 0.004 paid gives 0.008; an unreadable text leaves the payment
    // alone, 0.004. The text "0,004" reads where the device's separator is a comma but not where
    // it is a point, while "0.004" reads under the comma too.
    const StoredCase cases[] = {
        {"0.004", ',', "0.008", false},  {"0,004", ',', "0.008", false},
        {" 4e-3 ", '.', "0.008", false}, {"0,004", '.', "0.004", true},
        {"abc", '.', "0.004", true},     {"", ',', "0.004", true},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.stored);
        SetUp();
        eng::E().device.decimalSeparator = c.separator;
        // The text has to be in the store before Pay, which reads it and writes the new sum over
        // it.
        eng::E().prefs.SetString("tROASBANNER", c.stored);
        Pay("BANNER", 4000);
        EXPECT_EQ(Stored("BANNER"), c.after);
        EXPECT_EQ(eng::E().trace.Contains(eng::TraceKind::Warning, "Unreadable stored revenue"),
                  c.reset);
        // A bad stored text must not cost the impression of this call.
        EXPECT_EQ(Impressions(), 1u);
        TearDown();
    }
}

TEST_F(SecondNetworkRevenue, AnAmountWrittenUnderACommaFormatReadsBackAfterTheFormatChanges) {
    eng::E().device.decimalSeparator = ',';
    Pay("BANNER", 4000);
    EXPECT_EQ(Stored("BANNER"), "0.004");
    eng::E().device.decimalSeparator = '.';
    Pay("BANNER", 4000);
    EXPECT_EQ(Stored("BANNER"), "0.008");
    eng::E().device.decimalSeparator = ',';
    Pay("BANNER", 4000);
    // 0.008 + 0.004 = 0.012 passes the step. Had either change of separator lost the stored
    // amount, the sum would be smaller and the event below would not carry 0.012.
    EXPECT_EQ(Stored("BANNER"), "0");
    ASSERT_EQ(RevenueEvents().size(), 1u);
    EXPECT_DOUBLE_EQ(std::get<double>(RevenueEvents()[0].params[0].value), 0.012);
}

}  // namespace
