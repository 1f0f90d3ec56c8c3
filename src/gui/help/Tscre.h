// The page view, form scre: one page of the guide at the full height of the screen, against
// its right edge, without a frame. A click anywhere (or Esc) closes it.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class Tscre;
}

namespace riveruz {

class Tscre : public QDialog
{
    Q_OBJECT
public:
    explicit Tscre(QWidget* parent);
    ~Tscre() override;

    // Shows the page picture; false, showing nothing, when it cannot be read.
    bool showPage(const QString& file);
    // The page file shown last.
    QString pageFile() const { return m_file; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeOnScreen();
    void scalePicture();

    std::unique_ptr<Ui::Tscre> m_ui;
    QPixmap m_page;
    QString m_file;
};

} // namespace riveruz
