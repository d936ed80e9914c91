#pragma once
// Termination requests from outside (SIGTERM from the system or a session manager, SIGINT from
// a terminal) end the run the way quitting does, so the end of the run still happens: saves
// still on their way are written, the state dump and the trace are finished. A second request
// ends the process at once, for a run that no longer reaches the end of its frame.
namespace eng {

void quitOnTerminationSignals();

}  // namespace eng
