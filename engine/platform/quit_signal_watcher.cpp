#include "engine/platform/quit_signal_watcher.h"

#include <stdexcept>

namespace engine::platform {
namespace {

// Written only by the handler and the watcher's constructor; a handler may touch nothing else.
volatile std::sig_atomic_t g_quitSignal = 0;
volatile std::sig_atomic_t g_installed = 0;

extern "C" void OnQuitSignal(int signal) {
    if (g_quitSignal != 0) {
        // Second request: the default action (terminate). sigaction and raise are async-signal-safe.
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(signal, &fallback, nullptr);
        raise(signal);
        return;
    }
    g_quitSignal = signal;
}

}  // namespace

QuitSignalWatcher::QuitSignalWatcher() {
    if (g_installed) throw std::logic_error("Only one QuitSignalWatcher may exist at a time");
    g_installed = 1;
    g_quitSignal = 0;
    struct sigaction action {};
    action.sa_handler = &OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // a read or write interrupted by the signal carries on
    sigaction(SIGINT, &action, &_previousInt);
    sigaction(SIGTERM, &action, &_previousTerm);
}

QuitSignalWatcher::~QuitSignalWatcher() {
    sigaction(SIGINT, &_previousInt, nullptr);
    sigaction(SIGTERM, &_previousTerm, nullptr);
    g_installed = 0;
}

bool QuitSignalWatcher::QuitRequested() const { return g_quitSignal != 0; }
int QuitSignalWatcher::Signal() const { return g_quitSignal; }

}  // namespace engine::platform
