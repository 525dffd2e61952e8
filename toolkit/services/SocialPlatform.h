#pragma once
// SocialPlatform: the social-platform service (leaderboards, sign-in). The game only
// initialises it; this embedded version has no backend and logs its initialisation.
// Static, main thread only.

namespace Tessel {

class SocialPlatform {
public:
    // Initialises the service once; later calls do nothing.
    static void Initialize();
    static bool IsInitialized();
    // Forgets the initialisation (tests, and a fresh start of the service).
    static void ResetForTests();
};

}  // namespace Tessel
