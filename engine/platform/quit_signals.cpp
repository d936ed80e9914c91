#include "engine/platform/quit_signals.h"

#include <csignal>

#include "engine/core/application.h"

namespace eng {
namespace {

void requestQuit(int) {
    Application::quit();
}

}  // namespace

void quitOnTerminationSignals() {
    struct sigaction action {};
    action.sa_handler = requestQuit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;  // the second one takes the default way out
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace eng
