/*
 * Reads the kernel's per-thread files under /proc/self/task into snapshots keyed by thread id, and
 * does the arithmetic on them. A measured run takes an Opening snapshot, then a Closing one, and
 * ThreadCostBetween subtracts them; the result can be summed over all threads or by name.
 */
#include "bench/ThreadStats.h"

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// False when schedstat cannot be read, as when the thread ended after the directory was listed;
// the callers then leave the thread out.
bool ReadThread(int Tid, TThreadCost& Cost)
{
  const std::string Dir = "/proc/self/task/" + std::to_string(Tid);
  std::ifstream Sched(Dir + "/schedstat");
  // The first number in schedstat is the time on the processor in ns.
  if (!(Sched >> Cost.RunNs))
    return false;
  std::ifstream Comm(Dir + "/comm");
  std::getline(Comm, Cost.Name);
  std::ifstream Status(Dir + "/status");
  std::string Line;
  while (std::getline(Status, Line)) {
    std::istringstream In(Line);
    std::string Key;
    uint64_t Value = 0;
    // Lines whose value is not a number, such as the name and state, are passed over.
    if (!(In >> Key >> Value))
      continue;
    if (Key == "voluntary_ctxt_switches:")
      Cost.Voluntary = Value;
    else if (Key == "nonvoluntary_ctxt_switches:")
      Cost.Involuntary = Value;
  }
  return true;
}

} // namespace

int CurrentTid() { return static_cast<int>(syscall(SYS_gettid)); }

std::map<int, TThreadCost> TakeThreadSnapshot(int Only)
{
  std::map<int, TThreadCost> Out;
  TThreadCost C;
  if (ReadThread(Only, C))
    Out[Only] = C;
  return Out;
}

std::map<int, TThreadCost> TakeThreadSnapshot(TSnapshotEdge Edge)
{
  const int Self = CurrentTid();
  std::map<int, TThreadCost> Out;
  if (Edge == TSnapshotEdge::Closing)
    Out = TakeThreadSnapshot(Self);
  DIR* D = opendir("/proc/self/task");
  if (!D)
    return Out;
  while (dirent* E = readdir(D)) {
    // atoi gives 0 for "." and "..", which the test on Tid drops.
    const int Tid = std::atoi(E->d_name);
    TThreadCost C;
    if (Tid > 0 && Tid != Self && ReadThread(Tid, C))
      Out[Tid] = C;
  }
  closedir(D);
  if (Edge == TSnapshotEdge::Opening)
    Out.merge(TakeThreadSnapshot(Self));
  return Out;
}

std::map<int, TThreadCost> ThreadCostBetween(const std::map<int, TThreadCost>& Before,
                                             const std::map<int, TThreadCost>& After)
{
  std::map<int, TThreadCost> Out;
  for (const auto& [Tid, A] : After) {
    TThreadCost D = A;
    const auto B = Before.find(Tid);
    if (B != Before.end()) {
      // The counters are unsigned and only grow, so Before must be the earlier snapshot or the
      // differences wrap round.
      D.RunNs -= B->second.RunNs;
      D.Voluntary -= B->second.Voluntary;
      D.Involuntary -= B->second.Involuntary;
    }
    Out[Tid] = D;
  }
  return Out;
}

TThreadCost TotalCost(const std::map<int, TThreadCost>& Costs)
{
  TThreadCost T;
  T.Name = "all threads";
  for (const auto& [Tid, C] : Costs) {
    T.RunNs += C.RunNs;
    T.Voluntary += C.Voluntary;
    T.Involuntary += C.Involuntary;
  }
  return T;
}

std::map<std::string, TThreadCost> CostByName(const std::map<int, TThreadCost>& Costs)
{
  std::map<std::string, TThreadCost> Out;
  for (const auto& [Tid, C] : Costs) {
    // A name met for the first time starts from zeros: two threads "COM1 read" with 3 and 4 ms
    // make one entry of 7 ms.
    TThreadCost& T = Out[C.Name];
    T.Name = C.Name;
    T.RunNs += C.RunNs;
    T.Voluntary += C.Voluntary;
    T.Involuntary += C.Involuntary;
  }
  return Out;
}
