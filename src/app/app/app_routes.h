#pragma once

// Puts the shell's screens into the router and the main screen's settings tab. Runs once.
void registerAppRoutes();
