#include "velmora/platform/MessageBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace velmora {

namespace {

int RunMessageBox(const MessageBoxRequest& request)
{
    const std::unique_ptr<QMessageBox> box = MakeMessageBox(request);
    box->exec();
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
    return box;
}

int ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption)
{
    return Presenter()({owner, caption.empty() ? ApplicationTitle() : caption, text});
}

std::string ApplicationTitle()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

}  // namespace velmora
