#pragma once
// What the screen designer's preview windows take from the screen windows, joined here: the
// screen canvas in preview mode and the screen painter of the thumbnails.
#include "designer/ui/screen_preview_services.h"

SScreenPreviewServices ScreenPreviewWindowServices();
