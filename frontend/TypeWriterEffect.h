#pragma once
// Types `message` into the text label on its own object, one 16-bit character unit every
// typingSpeed seconds of game time, from an empty label each time the component is enabled.
// Deactivating the object ends the typing; disabling only the component leaves it running.
#include <string>

#include "platform/Component.h"
#include "platform/Ui.h"

class TypeWriterEffect : public eng::Component {
  public:
    float typingSpeed = 0.04f;  // seconds of game time after each unit
    std::string message;        // UTF-8
    eng::Ref<eng::Text> uiText;
    eng::RoutineHandle typingCoroutine;

    void Awake() override;
    void OnEnable() override;

    // Appends one UTF-16 unit to UTF-8 text. A high surrogate is held as its own three-byte form
    // until the low one follows, which then completes the character in place.
    static void AppendUnit(std::string& text, char16_t unit);
    // The UTF-16 units of UTF-8 text; malformed bytes count as U+FFFD.
    static std::u16string Units(const std::string& utf8);

  private:
    eng::Routine TypeText();
};
