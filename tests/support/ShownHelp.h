#pragma once

#include "VirtualPlatform.h"
#include "help/AboutWindow.h"
#include "help/about.h"

#include <QLatin1String>

// The help window shown small, on a fresh help object over the virtual platform.
struct ShownHelp {
    VirtualPlatform vp;
    about object{vp};
    AboutWindow* w = nullptr;

    ShownHelp() {
        object.Show();
        w = object.window();
    }
    template <class T> T* control(const char* name) { return w->findChild<T*>(QLatin1String(name)); }
};
