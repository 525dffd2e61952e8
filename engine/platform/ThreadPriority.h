#pragma once
// The priority of the game's own threads: the main thread, which makes each frame, and the
// threads a frame waits for run ahead of other programs' threads, so that a device busy
// with other work does not hold a frame up waiting for a core.
namespace engine {

enum class ThreadPriority {
    Usual,     // the system refused: the thread runs as other programs' threads do
    High,      // ahead of other programs' threads in the usual time sharing
    RealTime,  // the lowest real-time priority: it takes a core as soon as it is ready
};

// Raises the calling thread's priority. On Linux and Android: the lowest round-robin
// real-time priority where the system allows it, since a thread that wakes for its frame
// then preempts any time-shared thread at once (the kernel still keeps a share of every
// second for other threads); otherwise a nice value of kRaisedNice (or the thread's own if
// already higher). Elsewhere SDL's high thread priority. The raise is the thread's own:
// threads it starts begin at the usual priority, so each thread that needs it asks for it.
// Logs nothing, so any thread may call it.
ThreadPriority RaiseThreadPriority();

// The calling thread's priority as the system has it now (elsewhere than Linux: what
// RaiseThreadPriority last granted this thread).
ThreadPriority CurrentThreadPriority();

// Called once by the game's main thread at start: raises its priority and, when the system
// refuses, logs one warning (once per process) and goes on at the usual priority.
ThreadPriority RaiseMainThreadPriority();

inline constexpr int kRaisedNice = -10;

}  // namespace engine
