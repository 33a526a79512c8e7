// Every picture the program reads, drawn from the assets.
#pragma once
#include <string>

#include "assets.h"
#include "canvas.h"
#include "looks.h"

// Tool picture number n (1..14), 26 x 26.
Canvas tool_icon(const Assets& a, int n, Look look);
// The exit button, 26 x 26.
Canvas exit_icon(const Assets& a, Look look);
// OK and Cancel, 76 x 24.
Canvas dialog_button(const Assets& a, const std::string& word, Look look);
// The text box and the question box, 348 x 187.
Canvas text_box(const Assets& a);
Canvas question_box(const Assets& a);
// The About box, 420 x 355.
Canvas about_box(const Assets& a);
// The start picture and the background picture, 800 x 600.
Canvas start_picture(const Assets& a);
Canvas background_picture(const Assets& a);
