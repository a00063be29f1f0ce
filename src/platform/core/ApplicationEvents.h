#pragma once
// The application events of one engine: pause, focus and the orderly quit reach every created
// component, and the process signals turn into them.
//
// SIGINT and SIGTERM request the orderly quit at the next frame; SIGTSTP (Ctrl+Z, this
// desktop's "app sent to the background") sends focus lost and pause, stops the process, and
// on continue sends resume and focus regained. The handlers only set flags; the frame loop
// acts on them at the start of a frame (checkSignals), on the main thread.
//
// Owned by the Engine; game code goes through Engine::sendApplicationPause, quit and so on.

namespace engine {

class ObjectRegistry;

class ApplicationEvents {
public:
    explicit ApplicationEvents(ObjectRegistry& objects) : objects_(objects) {}

    void sendPause(bool paused);
    void sendFocus(bool focused);
    // onApplicationQuit reaches every component once; later calls do nothing.
    void quit();
    bool quitRequested() const { return quitRequested_; }

    // Acts on the signals that arrived since the last frame.
    void checkSignals();
    static void installSignalHandlers();

private:
    ObjectRegistry& objects_;
    bool quitRequested_ = false;
};

}  // namespace engine
