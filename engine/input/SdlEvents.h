#pragma once
// Input's SDL source (kept out of public headers): drains SDL's event queue into Input.

namespace engine {

class Engine;
class Input;

// True once SDL's video subsystem is initialised (someone opened the window).
bool SdlVideoIsUp();
// Feeds every pending SDL event to `input` and raises its window callbacks; forwards
// focus changes and the move to and from the background to the scene's components.
void PollSdlEvents(Input& input, Engine& engine);
// Starts or stops SDL's text input (the on-screen keyboard on phones).
void SetSdlTextInput(bool on);

}  // namespace engine
