// SPDX-License-Identifier: MIT
// Preloaded into the sanitizer build's programs by without-proc.sh: puts an
// empty file system over /proc once the program has started, and takes it
// away again as the program ends. The sanitizer's runtime needs /proc as a
// process starts (its options, the main thread's stack) and as it ends (the
// leak check finds every thread there); in between, the program runs as it
// would where there is no /proc, the image file's code included.
//
// A program started from here must start with /proc too: just before it
// replaces the child process, the child takes a mount namespace of its own
// and shows /proc there; the new program, preloaded the same way, hides it
// again once started. Qt starts programs with execv and execve.
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
using Execve = int (*)(const char *, char *const[], char *const[]);
using Execv = int (*)(const char *, char *const[]);
Execve realExecve;
Execv realExecv;

void ShowProc()
{
    umount2("/proc", MNT_DETACH);
}

// Only in the child's own mount namespace: the program that started it goes
// on without /proc.
bool ShowProcForNewProgram()
{
    return unshare(CLONE_NEWNS) == 0 && umount2("/proc", MNT_DETACH) == 0;
}

// Runs after the sanitizer's runtime has started, which comes first.
__attribute__((constructor)) void HideProc()
{
    realExecve = reinterpret_cast<Execve>(dlsym(RTLD_NEXT, "execve"));
    realExecv = reinterpret_cast<Execv>(dlsym(RTLD_NEXT, "execv"));
    if (mount("none", "/proc", "tmpfs", 0, nullptr) != 0) {
        std::perror("without-proc: no empty file system over /proc");
        _exit(125);
    }
    // Registered after the leak check, so run before it.
    std::atexit(ShowProc);
}
} // namespace

extern "C" int execve(const char *path, char *const argv[], char *const envp[])
{
    return ShowProcForNewProgram() ? realExecve(path, argv, envp) : -1;
}

extern "C" int execv(const char *path, char *const argv[])
{
    return ShowProcForNewProgram() ? realExecv(path, argv) : -1;
}
