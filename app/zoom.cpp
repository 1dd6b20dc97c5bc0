#include "app/zoom.h"

namespace app {

int ZoomedOut(int zoom) {
    return zoom <= MinZoom + ZoomStep ? MinZoom : zoom - ZoomStep;
}

int ZoomedIn(int zoom) {
    return zoom >= MaxZoom - ZoomStep ? MaxZoom : zoom + ZoomStep;
}

int ZoomPresetTag(int zoom) {
    for (const TZoomPreset& p : ZoomPresets)
        if (p.Zoom == zoom) return p.Tag;
    return 0;
}

} // namespace app
