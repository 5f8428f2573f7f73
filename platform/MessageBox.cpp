/*
 * Turns a text and a caption into a modal box and sends it through one replaceable presenter
 * function. ShowMessageBox fills in a missing caption first, so a replacement presenter sees the
 * final one too; the default presenter builds the box with MakeMessageBox and blocks until it
 * closes. The presenter is a single static shared by the whole process, so a replacement stays in
 * force until another is set.
 */
#include "velmora/platform/MessageBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

namespace velmora {

namespace {

int RunMessageBox(const MessageBoxRequest& request)
{
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(request);
    box->exec();
    // The result of exec is not needed: Escape and the title bar's close button count as the one
    // button too.
    return IDOK;
}

MessageBoxPresenter& Presenter()
{
    static MessageBoxPresenter presenter = RunMessageBox;
    return presenter;
}

}  // namespace

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter)
{
    // A moved-from std::function has an unspecified value, so the next line has to store a
    // callable one in every case.
    MessageBoxPresenter previous = std::move(Presenter());
    Presenter() = presenter ? std::move(presenter) : MessageBoxPresenter(RunMessageBox);
    return previous;
}

std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& request)
{
    auto box = std::make_unique<QMessageBox>(request.owner);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(QString::fromStdString(request.caption));
    box->setText(QString::fromStdString(request.text));
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(request.owner ? Qt::WindowModal : Qt::ApplicationModal);
    if (request.owner)
        box->setFont(request.owner->font());  // a window does not inherit its owner's font
    QPushButton* ok = box->addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    // A box sizes itself to its text; a row of the caption's width keeps a short text from
    // cutting the caption in the title bar.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const int width = CaptionWidth(*box, box->windowTitle());
        // The spacer has no height of its own and spans all columns, so it only sets a minimum
        // width; the layout takes ownership of it.
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    return box;
}

int CaptionWidth(const QWidget& window, const QString& caption)
{
    QFont titleFont = window.font();
    titleFont.setBold(true);
    // pointSizeF is -1 for a font sized in pixels. 9 points become 12, and 12 pixels become 16.
    if (titleFont.pointSizeF() > 0)
        titleFont.setPointSizeF(titleFont.pointSizeF() * 4 / 3);
    else
        titleFont.setPixelSize(titleFont.pixelSize() * 4 / 3);
    const QFontMetrics metrics(titleFont);
    const int button = metrics.height() + 8;   // a square button, or the icon, with its spacing
    return metrics.horizontalAdvance(caption) + 4 * button;
}

int ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption)
{
    return Presenter()({owner, caption.empty() ? ApplicationTitle() : caption, text});
}

std::string ApplicationTitle()
{
    // Only the last extension goes: tool.v2.bin gives tool.v2.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

}  // namespace velmora
