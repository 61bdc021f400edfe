#pragma once
// Failures the engine raises into game code. The engine catches every failure at each call it
// makes into game code and logs its full text ("<Kind>: <message>") as an error.
#include <exception>
#include <stdexcept>
#include <string>

namespace eng {

class Failure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    virtual const char* kind() const noexcept { return "Failure"; }
};

// A null handle, or a handle whose target was destroyed, was used.
class MissingObjectError : public Failure {
  public:
    using Failure::Failure;
    const char* kind() const noexcept override { return "MissingObjectError"; }
};

// A child, element or slot index was out of range.
class IndexError : public Failure {
  public:
    using Failure::Failure;
    const char* kind() const noexcept override { return "IndexError"; }
};

// An operation was called in a way the engine does not allow (for example a wrong argument).
class UsageError : public Failure {
  public:
    using Failure::Failure;
    const char* kind() const noexcept override { return "UsageError"; }
};

// "<Kind>: <message>" for engine failures, "std::exception: <message>" for anything else.
std::string FullText(const std::exception& e);

}  // namespace eng
