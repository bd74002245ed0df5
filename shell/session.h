#pragma once

namespace dun7 {

// What the run knows of its operator: the access level the password gave at start-up and
// whether the password dialog is taking a new password. Neither belongs to a scheme.
struct Session {
    int accessLevel = 0;  // 0 reading only, 1 full
    bool passwordChangeMode = false;
};

}  // namespace dun7
