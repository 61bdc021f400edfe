#pragma once
// Stand-in for the user-consent SDK. The game only reads the current status; what moves it (a
// consent form, an update request) lies outside the game, so a test or a host script sets it.
namespace sdk {

enum class ConsentStatus : int { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

class ConsentStandIn {
  public:
    // What the game reads; each read is counted.
    ConsentStatus status() {
        ++reads_;
        return status_;
    }
    // What the consent flow outside the game decided.
    void Set(ConsentStatus s) { status_ = s; }
    int reads() const { return reads_; }

  private:
    ConsentStatus status_ = ConsentStatus::NotRequired;
    int reads_ = 0;
};

// The run's consent SDK; each run starts at not required with no reads.
ConsentStandIn& Consent();

}  // namespace sdk
