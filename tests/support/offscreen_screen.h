// Test fixture: the offscreen platform with one screen of the given size in pixels at 96 dpi,
// chosen before the application object is made.
#pragma once

#include <QTemporaryFile>

class OffscreenScreen {
 public:
  OffscreenScreen(int width, int height);
  bool Ready() const { return ready_; }

 private:
  QTemporaryFile description_;
  bool ready_ = false;
};
