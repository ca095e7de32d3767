// Linked into every program of the thread-sanitizer build only.
//
// Qt starts a child process (QProcess) with clone(CLONE_VM | CLONE_VFORK):
// the child runs in the parent's memory until it execs. The sanitizer's
// clone hook then does its child-side fork book-keeping in that shared
// memory, which wipes the parent's record of its locks; every later report
// of the process is worthless (reads and writes made under one mutex are
// reported as races with "mutex already destroyed"). Made without those two
// flags, the clone is an ordinary fork, which the sanitizer handles; Qt's
// child only execs or reports its failure through a pipe, so it needs
// neither the shared memory nor the parent's wait. A definition in the
// program comes before the sanitizer's, which is the next one in line.
#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

using CloneCall = int (*)(int (*)(void*), void*, int, void*, ...);

extern "C" int clone(int (*Fn)(void*), void* Stack, int Flags, void* Arg, ...) noexcept
{
  static CloneCall Next;
  std::va_list Rest;
  va_start(Rest, Arg);
  pid_t* const ParentTid = va_arg(Rest, pid_t*);
  void* const Tls = va_arg(Rest, void*);
  pid_t* const ChildTid = va_arg(Rest, pid_t*);
  va_end(Rest);
  if (!Next) {
    Next = reinterpret_cast<CloneCall>(dlsym(RTLD_NEXT, "clone"));
    if (!Next) {
      std::fputs("clone: no next definition\n", stderr);
      std::abort();
    }
  }
  if ((Flags & CLONE_VM) && (Flags & CLONE_VFORK) && !(Flags & CLONE_THREAD))
    Flags &= ~(CLONE_VM | CLONE_VFORK);
  return Next(Fn, Stack, Flags, Arg, ParentTid, Tls, ChildTid);
}
