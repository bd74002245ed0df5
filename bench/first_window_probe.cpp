// Starts a program and measures how long it takes until a top-level window with a given title
// is mapped on the X display, polling the display every millisecond, and the program's peak
// resident memory up to that moment plus a short settling time. Prints
//   "<milliseconds to the window> <peak RSS in KiB>"
// Usage: first_window_probe TITLE TIMEOUT_MS SETTLE_MS PROGRAM [ARGS...]   (DISPLAY must be set)
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <thread>

namespace {

// Tries the UTF-8 title (_NET_WM_NAME of type UTF8_STRING) first and then WM_NAME of type STRING,
// and returns the first one that is not empty. It returns an empty string when neither holds text.
// It reads at most 256 32-bit units (1024 bytes), so a longer title is compared in cut-off form.
std::string windowName(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t utf8Name,
                       xcb_atom_t utf8String) {
    for (const auto& [property, type] :
         {std::pair{utf8Name, utf8String},
          std::pair<xcb_atom_t, xcb_atom_t>{XCB_ATOM_WM_NAME, XCB_ATOM_STRING}}) {
        // The reply is allocated by xcb and must be released with free. A null reply skips to the
        // next property.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, type, 0, 256), nullptr);
        if (!reply) continue;
        // The property value is not NUL-terminated, so the string is built from the length in the
        // reply.
        std::string name(static_cast<const char*>(xcb_get_property_value(reply)),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        std::free(reply);
        if (!name.empty()) return name;
    }
    return {};
}

// Interns the atom with only_if_exists set to 0, so the server creates it if needed. It returns
// XCB_ATOM_NONE when no reply comes.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}

// Whether a viewable top-level window carries the title.
bool titleMapped(xcb_connection_t* connection, xcb_window_t root, const std::string& title,
                 xcb_atom_t utf8Name, xcb_atom_t utf8String) {
    // Only the root's direct children are inspected, with one attributes round trip each and name
    // lookups only for viewable ones.
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr);
    if (!tree) return false;
    bool found = false;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    for (int i = 0; i < count && !found; ++i) {
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, children[i]), nullptr);
        // A null attributes reply, for example from a window destroyed after the tree query,
        // counts as not viewable.
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (viewable && windowName(connection, children[i], utf8Name, utf8String) == title) {
            found = true;
        }
    }
    std::free(tree);
    return found;
}

}  // namespace

// Exits 2 on bad usage or when there is no display, 1 when the program ends early or no window
// appears in time, and 0 after printing the measurement.
int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s TITLE TIMEOUT_MS SETTLE_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const std::string title = argv[1];
    // atoi gives 0 for text that is not a number; a zero timeout skips the polling loop entirely
    // and ends in the no-window failure.
    const auto timeout = std::chrono::milliseconds(std::atoi(argv[2]));
    const auto settle = std::chrono::milliseconds(std::atoi(argv[3]));

    // A null display name makes xcb use DISPLAY. A connection object comes back even on failure,
    // hence the error check.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t utf8Name = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8String = atom(connection, "UTF8_STRING");

    // The clock starts before fork, so the figure includes process creation and exec.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // argv + 4 is already null-terminated by argv. 127 on a failed exec makes the parent see
        // an early end and exit 1.
        execvp(argv[4], argv + 4);
        _exit(127);
    }

    double mappedMs = -1;
    while (std::chrono::steady_clock::now() - start < timeout) {
        if (titleMapped(connection, root, title, utf8Name, utf8String)) {
            mappedMs =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            break;
        }
        int status = 0;
        // WNOHANG checks for an ended child without blocking the 1 ms poll.
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "%s ended before its window came up\n", argv[4]);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The settling sleep also runs after a timeout, so a failed run lasts timeout plus settle.
    std::this_thread::sleep_for(settle);
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    // Reaping with wait4 yields the child's rusage. On Linux ru_maxrss is its peak resident set in
    // KiB up to the kill.
    wait4(child, &status, 0, &usage);
    xcb_disconnect(connection);
    if (mappedMs < 0) {
        std::fprintf(stderr, "no window \"%s\" within %s ms\n", title.c_str(), argv[2]);
        return 1;
    }
    std::printf("%.1f %ld\n", mappedMs, usage.ru_maxrss);
    return 0;
}
