#include "velmora/platform/ComboBox.h"

#include <algorithm>

#include <QCollator>
#include <QStringList>
#include <QComboBox>
#include <QSignalBlocker>

#include "velmora/platform/DropDownList.h"

using namespace velmora;

namespace {

const QCollator& ListCollator()
{
    // Built at the first call and then reused by every comparison.
    static const QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    return collator;
}

}  // namespace

bool velmora::CollatesBefore(const std::string& a, const std::string& b)
{
    return ListCollator().compare(QString::fromStdString(a), QString::fromStdString(b)) < 0;
}

int CComboBox::AddString(const std::string& text)
{
    const QString item = QString::fromStdString(text);
    int index = m_control->count();
    if (m_control->property("sorted").toBool()) {
        // After any equal items, so equal texts keep the order they were added in.
        int low = 0;
        int high = m_control->count();
        while (low < high) {
            const int middle = (low + high) / 2;
            if (ListCollator().compare(item, m_control->itemText(middle)) < 0)
                high = middle;
            else
                low = middle + 1;
        }
        index = low;
    }
    // A new item never becomes the selection, and the list's signals stay quiet.
    const QSignalBlocker quiet(m_control);
    const int selected = m_control->currentIndex();
    m_control->insertItem(index, item);
    m_control->setCurrentIndex(selected >= index && selected >= 0 ? selected + 1 : selected);
    ShowCutSelectionWhole(*m_control);
    return index;
}

void CComboBox::AddStrings(const std::vector<std::string>& texts)
{
    if (m_control->count() > 0) {
        for (const std::string& text : texts)
            AddString(text);
        return;
    }
    QStringList items;
    items.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        items.append(QString::fromStdString(text));
    if (m_control->property("sorted").toBool()) {
        // Stable, so equal texts keep the order they were given in, as with AddString.
        std::stable_sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
            return ListCollator().compare(a, b) < 0;
        });
    }
    const QSignalBlocker quiet(m_control);
    m_control->addItems(items);
    m_control->setCurrentIndex(-1);
    ShowCutSelectionWhole(*m_control);
}

void CComboBox::ResetContent()
{
    const QSignalBlocker quiet(m_control);
    m_control->clear();
    ShowCutSelectionWhole(*m_control);
}

int CComboBox::GetCurSel() const { return m_control->currentIndex(); }

int CComboBox::SetCurSel(int index)
{
    const QSignalBlocker quiet(m_control);
    const int selected = index >= 0 && index < m_control->count() ? index : -1;
    m_control->setCurrentIndex(selected);
    ShowCutSelectionWhole(*m_control);
    return selected;
}

int CComboBox::GetCount() const { return m_control->count(); }

std::string CComboBox::GetLBText(int index) const
{
    if (index < 0 || index >= m_control->count())
        return {};
    return m_control->itemText(index).toStdString();
}
