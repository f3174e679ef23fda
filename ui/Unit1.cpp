#include "ui/Unit1.h"

#include "conversion/digits_in_base.h"
#include "conversion/parse_integer.h"

TForm1* Form1 = nullptr;

template <>
const TFormClass& FormClassOf<TForm1>()
{
    using Published = TPublishedClass<TForm1>;
    static const std::vector<Published::FieldEntry> fields = {
        PublishedField("Edit1", &TForm1::Edit1),     PublishedField("Button1", &TForm1::Button1),
        PublishedField("Button2", &TForm1::Button2), PublishedField("Button3", &TForm1::Button3),
        PublishedField("Edit2", &TForm1::Edit2),     PublishedField("Edit3", &TForm1::Edit3),
        PublishedField("Edit4", &TForm1::Edit4),
    };
    static const std::vector<Published::MethodEntry> methods = {
        {"Button1Click", &TForm1::Button1Click},
        {"Button2Click", &TForm1::Button2Click},
        {"Button3Click", &TForm1::Button3Click},
    };
    static const Published published("TForm1", fields, methods);
    return published;
}

void TForm1::Loaded()
{
    TForm::Loaded();
    // The window has no labels: each output field is named for screen readers after the button
    // to its left, whose result it shows, and the input field after the window.
    const auto withoutTrailingBlanks = [](std::string text) {
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    };
    Edit1->SetAccessibleName(withoutTrailingBlanks(Caption()));
    Edit2->SetAccessibleName(withoutTrailingBlanks(Button1->Caption()));
    Edit3->SetAccessibleName(withoutTrailingBlanks(Button2->Caption()));
    Edit4->SetAccessibleName(withoutTrailingBlanks(Button3->Caption()));
}

// Each command reads the input before it touches its output field, so a refused text leaves
// the field as it was.

void TForm1::Button1Click(TObject*)
{
    const std::int32_t value = ParseInteger(Edit1->Text());
    Edit2->SetText("");
    Edit2->SetText(DigitsInBase(value, Base::Binary));
}

void TForm1::Button2Click(TObject*)
{
    const std::int32_t value = ParseInteger(Edit1->Text());
    Edit3->SetText("");
    Edit3->SetText(DigitsInBase(value, Base::Octal));
}

void TForm1::Button3Click(TObject*)
{
    const std::int32_t value = ParseInteger(Edit1->Text());
    Edit4->SetText("");
    Edit4->SetText(DigitsInBase(value, Base::Hexadecimal));
}
