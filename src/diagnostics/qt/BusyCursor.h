#pragma once
// The busy cursor while the interface is asked, restored however it ends.

#include <QApplication>
#include <QCursor>

namespace zelvo {

struct ScanBusyCursor {
  ScanBusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~ScanBusyCursor() { QApplication::restoreOverrideCursor(); }
  ScanBusyCursor(const ScanBusyCursor&) = delete;
  ScanBusyCursor& operator=(const ScanBusyCursor&) = delete;
};

}  // namespace zelvo
