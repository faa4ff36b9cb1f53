#pragma once

class QWidget;

// Places a window in the middle of its screen, reckoned from its inner size (see centering.h).
void CenterForm(QWidget& window);
