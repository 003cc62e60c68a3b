#pragma once

#include <QTabBar>

namespace kivo {

// The "HTML Document" / "Preview Screen" tab set of the status panel: short
// tabs with bold labels centred in them. The active tab is filled with the
// palette's highlight colour and the others with the button colour, so that
// it stands out in light and dark styles alike; the colours are read from
// the palette each time the tabs are drawn.
class DocumentTabSet : public QTabBar {
    Q_OBJECT
public:
    static constexpr int TabHeight = 18;

    explicit DocumentTabSet(QWidget *parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintTab(QPainter &painter, int index) const;
};

} // namespace kivo
