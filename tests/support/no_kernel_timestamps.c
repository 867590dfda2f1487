/* Preloaded into chronyd on a clock that faketime shifts: chronyd takes its
   receive timestamps from the kernel (SO_TIMESTAMPNS), which faketime does
   not shift, and its transmit timestamps from the shifted clock, so a client
   would measure half the shift and a negative delay. Refusing the kernel's
   timestamps makes chronyd read both from the shifted clock. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <sys/socket.h>

int setsockopt(int fd, int level, int name, const void* value, socklen_t length) {
    static int (*real)(int, int, int, const void*, socklen_t);
    if (level == SOL_SOCKET &&
        (name == SO_TIMESTAMP || name == SO_TIMESTAMPNS || name == SO_TIMESTAMPING)) {
        errno = ENOPROTOOPT;
        return -1;
    }
    if (!real) {
        real = (int (*)(int, int, int, const void*, socklen_t))dlsym(RTLD_NEXT, "setsockopt");
    }
    return real(fd, level, name, value, length);
}
