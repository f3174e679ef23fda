// Reading a form description into the form it describes.
//
// The description is text, one property or heading a line:
//
//   object Form1: TForm1
//     Caption = 'Window'        strings in single quotes, '' for a quote, UTF-8 inside
//     ClientWidth = 404         integers
//     BorderStyle = bsSingle    identifiers: enumerations, True and False, method names
//     Font.Style = []           sets in brackets
//     object Button1: TButton   the form's components, in creation order
//       OnClick = Button1Click
//     end
//   end
//
// Every component, of a class that `classes` knows, is made with the form as owner and parent and
// fills the published field of its name. Anything unknown, missing or malformed throws EReadError
// naming the line.
#pragma once

#include <string_view>

class TComponentClasses;
class TForm;
class TFormClass;

void ReadFormDescription(std::string_view text, TForm& form, const TFormClass& formClass,
                         const TComponentClasses& classes);
