#include "platform/removal_on_signal.h"

#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

// The handler may only read plain memory and call unlink(), so the paths live in fixed slots.
struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX];
};
std::array<Slot, 16> slots;
std::mutex slots_mutex;
std::once_flag handlers_installed;

static_assert(std::atomic<bool>::is_always_lock_free, "the handler reads the flags");

void RemoveAndEnd(int signal_number) {
  const int saved_errno = errno;
  for (Slot& slot : slots) {
    if (slot.used.load(std::memory_order_acquire)) unlink(slot.path);
  }
  errno = saved_errno;
  // The handler was installed with SA_RESETHAND: raising the signal again ends the process by
  // it once the handler returns, so the parent sees how it ended.
  raise(signal_number);
}

void InstallHandlers() {
  for (const int signal_number : kSignals) {
    struct sigaction previous {};
    sigaction(signal_number, nullptr, &previous);
    if (previous.sa_handler != SIG_DFL) continue;  // ignored (nohup) or handled by someone else
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int other : kSignals) sigaddset(&action.sa_mask, other);
    action.sa_flags = SA_RESETHAND;
    sigaction(signal_number, &action, nullptr);
  }
}

sigset_t CleanupSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal_number : kSignals) sigaddset(&set, signal_number);
  return set;
}

}  // namespace

int RegisterForRemovalOnSignal(const std::string& path) {
  std::call_once(handlers_installed, InstallHandlers);
  if (path.size() >= PATH_MAX) return -1;
  const std::lock_guard<std::mutex> lock(slots_mutex);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].used.load(std::memory_order_relaxed)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].used.store(true, std::memory_order_release);
    return static_cast<int>(i);
  }
  return -1;
}

void UnregisterForRemovalOnSignal(int handle) {
  if (handle < 0) return;
  const std::lock_guard<std::mutex> lock(slots_mutex);
  slots[static_cast<std::size_t>(handle)].used.store(false, std::memory_order_release);
}

SignalsHeld::SignalsHeld() {
  const sigset_t held = CleanupSignals();
  pthread_sigmask(SIG_BLOCK, &held, &saved_);
}

SignalsHeld::~SignalsHeld() {
  pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}
