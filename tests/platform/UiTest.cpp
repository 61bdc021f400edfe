// UI elements: 32-bit fill and alpha, sliders, the two kinds of click handlers, the driver.
#include "EngineFixture.h"
#include "platform/Ui.h"

namespace enginetest {
namespace {

using Lines = std::vector<std::string>;

// Logs every callback but Fail through Note, prefixed with its label, so one expected list in a
// test checks recipients, arguments and order together. Fail throws instead, to play the failing
// handler.
class Handler : public eng::Component {
  public:
    std::string label = "h";
    void OnClick() { Note(label + " bound"); }
    void Select(int i) { Note(label + " select " + std::to_string(i)); }
    void Fail() { throw eng::MissingObjectError("boom in click"); }
    void OnPointerDown(const eng::PointerEvent&) override { Note(label + " down"); }
    void OnPointerUp(const eng::PointerEvent&) override { Note(label + " up"); }
    void OnBeginDrag(const eng::PointerEvent& p) override {
        // The cast drops the fraction, so a drag by {12, 0} is logged as "begin 12" rather than
        // with the decimals std::to_string gives a float.
        Note(label + " begin " + std::to_string(static_cast<int>(p.delta.x)));
    }
    void OnDrag(const eng::PointerEvent&) override { Note(label + " drag"); }
    void OnEndDrag(const eng::PointerEvent&) override { Note(label + " end"); }
};

class Ui : public EngineTest {
  protected:
    eng::Button& MakeButton(const std::string& name, eng::Object* parent = nullptr) {
        // With a parent the button is created beneath it and shares its active state; without one
        // it is spawned as an object of its own. The object's name is what the click driver looks
        // for.
        eng::Object& o = parent ? parent->CreateChild(name) : e().Spawn(eng::MakeObject(name));
        return o.AddComponent<eng::Button>();
    }
    Handler& MakeHandler(const std::string& label) {
        auto& h = e().Spawn(eng::MakeObject(label)).AddComponent<Handler>();
        // Label and object name are kept equal, so the name passed to PointerDown or Drag is also
        // the prefix seen in the journal.
        h.label = label;
        return h;
    }
};

TEST_F(Ui, FillAmountAndAlphaAreClampedSinglePrecisionFloats) {
    auto& img = e().Spawn(eng::MakeObject("Img")).AddComponent<eng::Image>();
    auto& group = img.gameObject().AddComponent<eng::CanvasGroup>();
    // The inputs lie below the range, inside it, just above it and far above it. Results are
    // compared exactly, so 1.0001 has to become 1.0 and not merely come close.
    for (auto [in, out] : std::vector<std::pair<float, float>>{
             {-0.5f, 0.0f}, {0.3f, 0.3f}, {1.0001f, 1.0f}, {7.0f, 1.0f}}) {
        img.SetFillAmount(in);
        group.SetAlpha(in);
        EXPECT_EQ(img.fillAmount(), out);
        EXPECT_EQ(group.alpha(), out);
    }
    // 25 single-precision steps of 0.008 pass 0.2; a double accumulator would not.
    img.SetFillAmount(0);
    // Each step reads the stored value back, so the rounding error builds up in the property
    // itself and would change if it were held in another precision.
    for (int i = 0; i < 25; ++i)
        img.SetFillAmount(img.fillAmount() + 0.008f);
    EXPECT_EQ(img.fillAmount(), 0.200000018f);
    EXPECT_GT(img.fillAmount(), 0.2f);
    // With these 100 steps the total is 125 * 0.008, nominally 1. The result must be exactly 1.0,
    // because a fill that stopped a hair short would never count as full.
    for (int i = 25; i < 125; ++i)
        img.SetFillAmount(img.fillAmount() + 0.008f);
    EXPECT_EQ(img.fillAmount(), 1.0f);
}

TEST_F(Ui, SliderClampsAndNotifiesOnlyOnChange) {
    auto& slider = e().Spawn(eng::MakeObject("S")).AddComponent<eng::Slider>();
    auto& h = MakeHandler("H");
    // The listener is registered under h as its owner, although the lambda does not use it.
    slider.onValueChanged.AddListener(h.self<Handler>(), std::function<void(float)>([](float v) {
                                          Note("value " + std::to_string(v));
                                      }));
    // Four calls give two journal lines: the second 0.4 changes nothing, 3.0 is clamped to 1.0
    // before listeners see it, and the last call stores 0.1 silently.
    slider.SetValue(0.4f);
    slider.SetValue(0.4f);
    slider.SetValue(3.0f);
    slider.SetValueWithoutNotify(0.1f);
    EXPECT_EQ(Journal(), (Lines{"value 0.400000", "value 1.000000"}));
    EXPECT_EQ(slider.value(), 0.1f);
}

TEST_F(Ui, CodeRemovesOnlyItsOwnListenersAndBoundHandlersStay) {
    auto& b = MakeButton("Play");
    auto& scene = MakeHandler("Scene");
    auto& tool1 = MakeHandler("Tool1");
    auto& tool2 = MakeHandler("Tool2");
    // Bind and BindArg make persistent handlers, while AddListener adds ones that code can take
    // away again. BindArg stores the 3 now and passes it to Select on each click.
    b.onClick.Bind(scene.self<Handler>(), &Handler::OnClick);
    b.onClick.BindArg(scene.self<Handler>(), &Handler::Select, 3);
    // The returned handle identifies this one listener, which lets RemoveListener drop it while
    // tool2's stays.
    auto l1 = b.onClick.AddListener(tool1.self<Handler>(),
                                    std::function<void()>([] { Note("tool1 listener"); }));
    b.onClick.AddListener(tool2.self<Handler>(),
                          std::function<void()>([] { Note("tool2 listener"); }));
    eng::Click("Play");
    EXPECT_EQ(Journal(),
              (Lines{"Scene bound", "Scene select 3", "tool1 listener", "tool2 listener"}));

    // The journal keeps growing across clicks, so it is emptied to make the next comparison cover
    // a single click.
    Journal().clear();
    b.onClick.RemoveListener(l1);
    eng::Click("Play");
    EXPECT_EQ(Journal(), (Lines{"Scene bound", "Scene select 3", "tool2 listener"}));

    Journal().clear();
    // Despite its name this leaves the two bound handlers in place, which persistentCount confirms
    // below.
    b.onClick.RemoveAllListeners();
    eng::Click("Play");
    EXPECT_EQ(Journal(), (Lines{"Scene bound", "Scene select 3"}));
    EXPECT_EQ(b.onClick.persistentCount(), 2);
}

TEST_F(Ui, HandlersOfDestroyedOwnersAreSkippedAndAFailingOneIsLogged) {
    auto& b = MakeButton("Go");
    auto& gone = MakeHandler("Gone");
    auto& bad = MakeHandler("Bad");
    auto& ok = MakeHandler("Ok");
    b.onClick.Bind(gone.self<Handler>(), &Handler::OnClick);
    b.onClick.Bind(bad.self<Handler>(), &Handler::Fail);
    b.onClick.Bind(ok.self<Handler>(), &Handler::OnClick);
    // The event still has a binding to the destroyed owner when the click comes. That binding must
    // be passed over without an error, and the exception from the second must not keep the third
    // from running.
    e().Destroy(gone.gameObject());
    eng::Click("Go");
    EXPECT_EQ(Journal(), (Lines{"Ok bound"}));
    EXPECT_EQ(Errors(), (Lines{"MissingObjectError: boom in click"}));
}

TEST_F(Ui, AnEventHasALiveHandlerOnlyWhileAnOwnerOfOneLives) {
    auto& b = MakeButton("Level");
    EXPECT_FALSE(b.onClick.HasLiveHandler());
    auto& grid = MakeHandler("Grid");
    // An empty lambda is enough: what counts is that a handler exists and its owner lives, not
    // what the handler does.
    b.onClick.AddListener(grid.self<Handler>(), std::function<void()>([] {}));
    EXPECT_TRUE(b.onClick.HasLiveHandler());
    b.onClick.RemoveAllListeners();
    EXPECT_FALSE(b.onClick.HasLiveHandler()) << "a removed listener";
    auto& scene = MakeHandler("Scene");
    b.onClick.Bind(scene.self<Handler>(), &Handler::OnClick);
    // The grid listener is added again so that both kinds are present. Destroying the grid then
    // leaves only the bound handler to keep the answer true, and destroying the scene handler's
    // object turns it false.
    b.onClick.AddListener(grid.self<Handler>(), std::function<void()>([] {}));
    e().Destroy(grid.gameObject());
    EXPECT_TRUE(b.onClick.HasLiveHandler()) << "the bound handler's owner lives";
    e().Destroy(scene.gameObject());
    EXPECT_FALSE(b.onClick.HasLiveHandler()) << "every owner destroyed";
}

TEST_F(Ui, TheClickDriverRefusesWhatAPlayerCannotTap) {
    eng::Object& panel = e().Spawn(eng::MakeObject("Panel"));
    // This button is itself active and enabled; only its parent is switched off, so the driver has
    // to take the whole chain of parents into account.
    MakeButton("InHiddenPanel", &panel);
    panel.SetActive(false);
    MakeButton("Locked").interactable = false;
    // Disabling the component is reported with the same message as clearing interactable, whereas
    // an inactive object is reported as hidden.
    MakeButton("Disabled").SetEnabled(false);
    struct Case {
        const char* name;
        const char* message;
    };
    for (auto c : {Case{"Nowhere", "no button named 'Nowhere'"},
                   Case{"InHiddenPanel", "button 'InHiddenPanel' is hidden"},
                   Case{"Locked", "button 'Locked' is not interactable"},
                   Case{"Disabled", "button 'Disabled' is not interactable"}}) {
        SCOPED_TRACE(c.name);
        try {
            eng::Click(c.name);
            // Reached only if Click returns normally, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "click went through";
        } catch (const eng::UiDriverError& ex) {
            EXPECT_EQ(std::string(ex.what()), c.message);
        }
    }
    // The three buttons refused above must also be missing from the list of visible ones.
    EXPECT_EQ(eng::VisibleButtons(), Lines{});
}

TEST_F(Ui, ButtonSearchIncludesInactiveButtonsInADeterministicOrder) {
    eng::Object& panel = e().Spawn(eng::MakeObject("Panel"));
    MakeButton("Up1", &panel);
    panel.SetActive(false);
    auto& visible = MakeButton("Up1");
    // Both buttons share a name and the hidden one was made first. The plain search returns that
    // one, while Click below has to skip it and reach the visible one.
    auto first = eng::FindButtonByName("Up1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject().parentPtr(), &panel);
    // A click goes to the first button with that name a player can see.
    auto& h = MakeHandler("H");
    visible.onClick.Bind(h.self<Handler>(), &Handler::OnClick);
    eng::Click("Up1");
    EXPECT_EQ(Journal(), (Lines{"H bound"}));
}

TEST_F(Ui, PointerAndDragEventsReachEnabledComponentsOfAnActiveObject) {
    auto& h = MakeHandler("Pad");
    eng::PointerDown("Pad");
    eng::PointerUp("Pad");
    // One call delivers the whole gesture of begin, drag and end, with no frame run in between.
    eng::Drag("Pad", {12, 0});
    EXPECT_EQ(Journal(), (Lines{"Pad down", "Pad up", "Pad begin 12", "Pad drag", "Pad end"}));
    h.gameObject().SetActive(false);
    // An inactive target and a name that does not exist are both reported by an exception, so a
    // mistyped name cannot pass as an event that nobody handled.
    EXPECT_THROW(eng::PointerDown("Pad"), eng::UiDriverError);
    EXPECT_THROW(eng::PointerDown("Nothing"), eng::UiDriverError);
}

TEST_F(Ui, DestroyInsideAClickHandlerIsDeferredUntilTheHandlerReturns) {
    auto& b = MakeButton("Close");
    auto& h = MakeHandler("Owner");
    // The lambda captures this Ref instead of the reference h, because a Ref can be tested after
    // the object is gone.
    eng::Ref<Handler> ref = h.self<Handler>();
    b.onClick.AddListener(ref, std::function<void()>([ref] {
                              eng::E().Destroy(ref->gameObject());
                              Note(std::string("still alive ") + (ref ? "1" : "0"));
                          }));
    eng::Click("Close");
    EXPECT_EQ(Journal(), (Lines{"still alive 1"}));
    // No frame runs after the click, so the destruction has already been carried out by the time
    // Click returns.
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace enginetest
