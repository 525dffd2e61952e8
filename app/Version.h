#pragma once
// `landbrush --version`: the game's version asset (defs/Version.json), as the menus show it.

// Prints "Landbrush <major.minor.build> (<full debug version>)" and returns 0; without a
// readable version asset, says so on stderr and returns 1.
int PrintVersion();
