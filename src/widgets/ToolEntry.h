#pragma once

namespace fiscalia {

class ToolWindow;
struct ToolContext;

// One tool of the Menu, as the tool describes itself: its button (object
// name and caption), its help topic and how its window opens. Opening also
// readies the state the tool owns (created on its first use, see
// AppState::tool) for the window: a mode the button stands for, say.
struct ToolEntry {
    const char* objectName;
    const char* caption;
    int helpTopic;
    ToolWindow* (*open)(const ToolContext& context);
    // The extension of the data files the tool opens ("umd"), or null.
    const char* fileExtension = nullptr;
};

} // namespace fiscalia
