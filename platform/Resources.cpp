/*
 * Keeps a process-wide table of data blocks under upper-cased type and name. An entry is
 * registered either with its bytes or with a function that makes them; the first lookup runs that
 * function and stores the result for later ones. One mutex covers registering, removing and
 * finding.
 */
#include "platform/Resources.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

// Data stays empty until the first lookup when Make is set; an entry registered with bytes has
// Data from the start and no Make.
struct TResource {
  TResourceMaker Make = nullptr;
  std::optional<QByteArray> Data;
};

using TKey = std::pair<String, String>;

struct TResourceRegistry {
  std::mutex Lock;
  std::map<TKey, TResource> Items;
};

// Made on first use: registrations run during static initialisation, in
// whatever order the linker chose.
TResourceRegistry& ResourceRegistry()
{
  static TResourceRegistry R;
  return R;
}

TKey KeyOf(const char* Type, const String& Name) { return {QString::fromLatin1(Type).toUpper(), Name.toUpper()}; }

} // namespace

bool RegisterResource(const char* Type, const String& Name, TResourceMaker Make)
{
  TResourceRegistry& R = ResourceRegistry();
  std::lock_guard<std::mutex> G(R.Lock);
  // The whole entry is replaced, so data already made by an earlier registration goes too and the
  // new Make runs at the next lookup.
  R.Items[KeyOf(Type, Name)] = TResource{Make, std::nullopt};
  return true;
}

bool RegisterResource(const char* Type, const String& Name, const QByteArray& Data)
{
  TResourceRegistry& R = ResourceRegistry();
  std::lock_guard<std::mutex> G(R.Lock);
  R.Items[KeyOf(Type, Name)] = TResource{nullptr, Data};
  return true;
}

void UnregisterResource(const char* Type, const String& Name)
{
  TResourceRegistry& R = ResourceRegistry();
  std::lock_guard<std::mutex> G(R.Lock);
  R.Items.erase(KeyOf(Type, Name));
}

std::optional<QByteArray> FindResourceData(const char* Type, const String& Name)
{
  TResourceRegistry& R = ResourceRegistry();
  std::lock_guard<std::mutex> G(R.Lock);
  const auto It = R.Items.find(KeyOf(Type, Name));
  if (It == R.Items.end())
    return std::nullopt;
  // The maker runs with the lock held, and std::mutex is not recursive: a maker must not register,
  // remove or find resources itself.
  if (!It->second.Data && It->second.Make)
    It->second.Data = It->second.Make();
  // The caller gets its own QByteArray, which outlasts a later UnregisterResource.
  return It->second.Data;
}
