/*
 * Sets Qt's application-wide wait cursor when constructed and restores the previous cursor when
 * destroyed.
 */
#include "widgets/WaitCursor.h"

#include <QApplication>

namespace fiscalia {

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace fiscalia
