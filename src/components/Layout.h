#pragma once
// Small helpers for building a form's layout: each control is owned by the form and placed on its
// parent at its place in pixels.

#include <string>

#include "components/Controls.h"

template <class T>
T* Place(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width, int height) {
    T* control = new T(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

template <class T>
T* Captioned(TComponent* owner, TWinControl* parent, const char* name, const std::string& caption, int left,
             int top, int width, int height) {
    T* control = Place<T>(owner, parent, name, left, top, width, height);
    control->SetCaption(caption);
    return control;
}

template <class T>
T* Component(TComponent* owner, const char* name) {
    T* component = new T(owner);
    component->SetName(name);
    return component;
}
