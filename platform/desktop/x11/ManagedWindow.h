#pragma once

#include <QObject>
#include <QPointer>

#include <xcb/xcb.h>

#include <memory>
#include <set>

class QWidget;

namespace platform::desktop::x11 {

class Activation;
class ForeignStates;
class FrameFit;
class FrameReturn;
class Session;
class Unroller;
class UntypedWindow;
class WindowWatch;

// One window the glue looks after, and its parts: each is handed the X events about the window, its
// frame and its probe. It goes with its window, and follows its X window when Qt makes it anew.
class ManagedWindow final : public QObject {
    Q_OBJECT
public:
    ManagedWindow(QWidget& window, Session& session);
    ~ManagedWindow() override;

    // The window's X window now; 0 while Qt has made none.
    xcb_window_t id() const;
    // Listens to the window's X window now, where Qt has made it anew; whether it had.
    bool follow();

    // Another X window whose events this window's parts are to hear of (its frame, a probe); 0 for
    // none.
    void listen(xcb_window_t other);
    void stopListening(xcb_window_t other);

    void handle(const xcb_generic_event_t* event);

    // The parts, each made the first time it is wanted.
    FrameFit& fit(bool hold);
    FrameFit* fitIfAny() const { return fit_.get(); }
    void keep(bool unroll);
    void untype();
    void activate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    Session& session_;
    xcb_window_t id_ = 0;
    std::set<xcb_window_t> others_;
    std::unique_ptr<FrameFit> fit_;
    std::unique_ptr<WindowWatch> watch_;
    std::unique_ptr<Unroller> unroller_;
    std::unique_ptr<ForeignStates> foreignStates_;
    std::unique_ptr<FrameReturn> frameReturn_;
    std::unique_ptr<UntypedWindow> untyped_;
    QPointer<Activation> activation_;
};

} // namespace platform::desktop::x11
