#include "platform/qt/ButtonOrder.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>

namespace platform {

namespace {

// The application's style in all but the order of a button row.
class WindowsButtonOrder final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::WinLayout;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

void keepButtonOrder(QMessageBox& box) {
    auto* row = box.findChild<QDialogButtonBox*>();
    if (!row)
        return;
    // The row alone gets the style; its buttons keep the application's.
    auto* style = new WindowsButtonOrder(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(row);
    row->setStyle(style);
}

} // namespace platform
