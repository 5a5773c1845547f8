/*
 * Joins label and pattern pairs into one filter; the text and HTML pairs each end in a bar, so
 * either can come first.
 */
#include "designer/text_file_filter.h"

std::string TextFileFilter(bool bHtmlFirst)
{
    const std::string text = "Text Files (*.txt;*.text)|*.txt;*.text|";
    const std::string html = "HTML Files (*.htm;*.html)|*.htm;*.html|";
    return (bHtmlFirst ? html + text : text + html) + "All Files (*.*)|*.*";
}
