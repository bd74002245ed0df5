#pragma once

#include <string>
#include <variant>

namespace dun7::sim {

// Folder where virtual devices announce themselves to the programmer's port list:
// $XDG_RUNTIME_DIR/dun7sim, or /tmp/dun7sim-<uid> without a runtime folder. The port list
// looks in the same place.
std::string registrationFolder();

// A symbolic link NAME -> the pseudo-terminal's slave in the registration folder, with NAME.pid
// beside it naming this process as its owner; both removed again when this object goes. The
// owner lets the port list, and the next device, tell a running device from a killed one.
class Registration {
public:
    // With an empty `name` the link is called "dun7sim-<address>", with "-2", "-3", ... added
    // while another running device holds that name. A given name must be free or stale.
    // Registrations of devices that no longer run are removed first.
    static std::variant<Registration, std::string> create(const std::string& folder,
                                                          const std::string& name, int address,
                                                          const std::string& target);

    Registration(Registration&& other) noexcept;
    Registration& operator=(Registration&&) = delete;
    Registration(const Registration&) = delete;
    ~Registration();

    const std::string& linkPath() const { return linkPath_; }

private:
    Registration(std::string linkPath, std::string target);

    std::string linkPath_;
    std::string target_;
};

}  // namespace dun7::sim
