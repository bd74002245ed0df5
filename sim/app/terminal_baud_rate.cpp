// Kept apart from <termios.h>: the kernel's termios2, which reports any rate as a number, comes
// from headers that clash with the C library's.
#include <asm/ioctls.h>
#include <asm/termbits.h>

extern "C" int ioctl(int fd, unsigned long request, ...);

namespace dun7::sim {

int terminalBaudRate(int fd) {
    struct termios2 settings {};
    if (ioctl(fd, TCGETS2, &settings) != 0) return 0;
    return static_cast<int>(settings.c_ospeed);
}

}  // namespace dun7::sim
