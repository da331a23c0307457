#pragma once
// Start-up of the UI framework: teaches the template loader every component type of the
// framework's UI (pages, panels, stock panels, views and widgets) and hands the framework core
// its floating message. Safe to call more than once.
namespace vantor {

void RegisterUIComponents();

}  // namespace vantor
