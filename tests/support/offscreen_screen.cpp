#include "offscreen_screen.h"

#include <QDir>

OffscreenScreen::OffscreenScreen(int width, int height)
    : description_(QDir::current().filePath(QStringLiteral("offscreen-screen-XXXXXX.json"))) {
  if (!description_.open()) return;
  description_.write(QStringLiteral(R"({"screens": [{"name": "clerk", "x": 0, "y": 0, "width": %1, "height": %2,
                  "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                         .arg(width)
                         .arg(height)
                         .toUtf8());
  if (!description_.flush()) return;
  // The platform's options are separated by colons: the file goes by its name in the current
  // folder, so that a Windows drive letter cannot cut its path short.
  const QString name = QDir::current().relativeFilePath(description_.fileName());
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + name.toLocal8Bit());
  ready_ = true;
}
