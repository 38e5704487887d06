#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>

#include <cstdint>
#include <map>
#include <vector>

class QWidget;

namespace platform::x11 {

// Asks the window manager to take back each state in the window's _NET_WM_STATE that the program
// does not know, whenever one comes: a window manager may keep states of its own there (its title
// bar and close box taken away, say), which nothing the toolkit does would ever undo. The states the
// program knows are those EWMH defines, and Qt's own; the ones among them it does not want are
// WindowKeeper's to undo.
class ForeignStates final : public QAbstractNativeEventFilter {
public:
    explicit ForeignStates(QWidget& window);
    ~ForeignStates() override;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    void look();

    QPointer<QWidget> window_;
    std::uint32_t state_ = 0;
    std::vector<std::uint32_t> known_;
    bool lookDue_ = false;
    // How many times in a row each foreign state has been asked away and was there again: a window
    // manager that keeps putting one back is left to it.
    std::map<std::uint32_t, int> asked_;
};

} // namespace platform::x11
