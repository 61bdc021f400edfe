#pragma once
// Templates and resources. A template is a builder: each copy is built afresh, so references
// inside a copy point into the copy.
#include <functional>
#include <map>
#include <string>

#include "platform/Object.h"

namespace eng {

using Template = std::function<ObjectPtr()>;

class Resources {
  public:
    void Register(const std::string& path, Template t) { items_[path] = std::move(t); }
    // The template at path, or nullptr.
    const Template* Load(const std::string& path) const {
        auto it = items_.find(path);
        return it == items_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Template> items_;
};

}  // namespace eng
