/*
 * The zoom steps move by 30 within 40..400: 60 zoomed out gives 40, and 100 zoomed in gives 130. A
 * zoom that is no preset, such as 130, has Tag 0.
 */
#include "app/zoom.h"

namespace app {

int ZoomedOut(int zoom) {
    return zoom <= kMinZoom + kZoomStep ? kMinZoom : zoom - kZoomStep;
}

int ZoomedIn(int zoom) {
    return zoom >= kMaxZoom - kZoomStep ? kMaxZoom : zoom + kZoomStep;
}

int ZoomPresetTag(int zoom) {
    for (const TZoomPreset& p : kZoomPresets)
        if (p.Zoom == zoom) return p.Tag;
    return 0;
}

} // namespace app
