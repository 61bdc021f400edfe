/*
 * Records what the app asks of the device, converts numbers to and from the device's decimal
 * separator, and draws random numbers from one seeded generator. Vibrations and the quit request
 * are kept even without a running engine.
 */
#include "platform/Device.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/Engine.h"

namespace eng {

void Device::Vibrate() {
    ++vibrations_;
    if (Engine::Running()) E().record.push_back("vibrate");
}

void Device::OpenURL(const std::string& url) {
    if (url.empty()) {
        LogError("OpenURL refused: empty address");
        return;
    }
    urls_.push_back(url);
    if (Engine::Running()) E().trace.Add(TraceKind::Url, url);
}

void Device::Quit() {
    quit_ = true;
    if (Engine::Running()) E().trace.Add(TraceKind::Quit, "quit");
}

std::string Device::FormatDecimal(double v, int decimals) const {
    char buf[64];
    // A negative count asks for up to 15 significant digits without padding: 2.5 stays 2.5, while
    // two decimals give 2.50.
    if (decimals >= 0)
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    else
        std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string s(buf);
    for (auto& c : s)
        if (c == '.') c = decimalSeparator;
    return s;
}

bool Device::ParseDecimal(const std::string& text, double& out) const {
    if (text.empty()) return false;
    std::string s = text;
    for (auto& c : s)
        if (c == decimalSeparator) c = '.';
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12px" leaves end short of the text
    // and is refused, as are infinity and NaN; out then keeps its old value.
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(gen_);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(gen_);
}

}  // namespace eng
