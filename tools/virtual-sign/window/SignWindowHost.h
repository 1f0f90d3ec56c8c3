// Runs the virtual sign with its window: the serving loop on a thread of its own (it blocks
// in poll()), the window on the main thread. Each record taken is handed to the window as a
// line for its log and, when it changes what the sign shows (clock, brightness, working
// hours, "Startdisplay"), with a copy of the sign's state, through the window's event queue.
// Closing the window stops the loop; a loop that ends (a stop signal, a dropped line) closes
// the window.
//
// The window shows one sign: the first --address, or else the sign the last addressed
// record came for.
#pragma once

#include "host/SignOptions.h"
#include "host/SignServer.h"
#include "host/StopSignals.h"

namespace riveruz::sign {

// Needs the application object. Returns how the serving loop ended.
ServeEnd runSignWindow(SignServer& server, const VirtualSign& sign, StopSignals& stop,
                       const SignOptions& options, const std::string& device);

} // namespace riveruz::sign
