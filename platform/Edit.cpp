#include "platform/Edit.h"

#include <QLineEdit>

void CEdit::SetWindowText(const std::string& text)
{
    m_control->setText(QString::fromStdString(text));
    // Show the start of a long text, as a fresh edit does.
    m_control->setCursorPosition(0);
}

std::string CEdit::GetWindowText() const { return m_control->text().toStdString(); }
