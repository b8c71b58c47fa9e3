#pragma once
// What the options add to a run hooks into the program's frame: a bot, an input script, the
// trace, a limit on frames or seconds, the watch on how a fight ends. The program registers
// each at start and calls them at three points of every frame, in the order registered:
//   over()         before the frame, ahead of the window's events: the run may be over
//   beforeFrame()  after the window's events, before the engine steps
//   afterFrame()   after the step (and the replays', the audio's and the store's frame)
// and end() once, when the run ends with nothing gone wrong. A hook that returns false from
// beforeFrame or afterFrame ends the run there: the hooks after it do not run that frame.
#include <optional>

namespace bb {

/// What the program and its hooks share during a run.
struct RunState {
    /// Frames run: before the step not counting this one, after it counting it.
    long frames = 0;
    int status = 0;            ///< the exit status so far
    bool interrupted = false;  ///< a signal or the window's close ended the run (set at the end)

    // This frame's:
    bool inReplay = false;       ///< a saved replay plays: the player's input goes nowhere
    bool leaveReplay = false;    ///< Home, Esc or the pad's B or Start asked to leave it
    std::optional<double> step;  ///< the frame's own time step (a window's recording)
};

class FrameHook {
public:
    virtual ~FrameHook() = default;
    /// Before a frame, ahead of the window's events: true when the run is over.
    virtual bool over(const RunState&) const { return false; }
    /// Before the engine's step. False ends the run here.
    virtual bool beforeFrame(RunState&) { return true; }
    /// After the engine's step. False ends the run here.
    virtual bool afterFrame(RunState&) { return true; }
    /// The run has ended with status 0 so far: the hook's result lines, and the status.
    virtual void end(RunState&) {}
};

}  // namespace bb
