#pragma once
// Stand-in for the Android bridge's package query (the package manager's package information):
// whether an app with a package name is installed on the device. Tests and scripts install
// packages; a new run starts with none.
#include <set>
#include <string>

namespace sdk {

class InstalledApps {
  public:
    void Install(const std::string& package) { packages_.insert(package); }
    void Uninstall(const std::string& package) { packages_.erase(package); }
    // Answers like the package manager: the lookup fails (false) for an unknown package.
    bool IsInstalled(const std::string& package) const { return packages_.count(package) > 0; }

  private:
    std::set<std::string> packages_;
};

InstalledApps& Apps();

}  // namespace sdk
