// The HTML elements the editor knows: those of the HTML living standard and
// the older ones that pages and the tag commands still write (FONT, CENTER,
// BASEFONT, frames...), each with its own attributes; the attributes every
// element has; and the values of attributes that take one of a fixed list.
#include "HtmlVocabularyData.h"

namespace kivo::vocabulary {

// Each row gives a name, two flags and one string of attribute names separated by single blanks.
// The first flag is true on elements that HTML writes without an end tag, such as br, img and
// input; the second is true on the rows of the last group. An element of both kinds has both, as
// basefont and param do. An empty string means that the element has no attributes beyond those in
// GlobalAttributes. Rows stand in groups by use, not in alphabetical order, so a lookup by name
// can't be a binary search over this array. Each name has one row.
const ElementEntry Elements[] = {
    // The document and its metadata.
    {"html", false, false, "manifest version xmlns"},
    {"head", false, false, "profile"},
    {"title", false, false, ""},
    {"base", true, false, "href target"},
    {"link", true, false,
     "as blocking charset color crossorigin disabled fetchpriority href hreflang imagesizes imagesrcset "
     "integrity media referrerpolicy rel rev sizes target type"},
    {"meta", true, false, "charset content http-equiv media name scheme"},
    {"style", false, false, "blocking media type"},
    // Sections and grouping.
    {"body", false, false,
     "alink background bgcolor bottommargin leftmargin link marginheight marginwidth onafterprint "
     "onbeforeprint onbeforeunload onhashchange onlanguagechange onmessage onoffline ononline onpagehide "
     "onpageshow onpopstate onstorage onunload rightmargin text topmargin vlink"},
    {"article", false, false, ""},
    {"section", false, false, ""},
    {"nav", false, false, ""},
    {"aside", false, false, ""},
    {"h1", false, false, "align"},
    {"h2", false, false, "align"},
    {"h3", false, false, "align"},
    {"h4", false, false, "align"},
    {"h5", false, false, "align"},
    {"h6", false, false, "align"},
    {"hgroup", false, false, ""},
    {"header", false, false, ""},
    {"footer", false, false, ""},
    {"address", false, false, ""},
    {"main", false, false, ""},
    {"search", false, false, ""},
    {"p", false, false, "align"},
    {"hr", true, false, "align color noshade size width"},
    {"pre", false, false, "width wrap"},
    {"blockquote", false, false, "cite"},
    {"ol", false, false, "compact reversed start type"},
    {"ul", false, false, "compact type"},
    {"menu", false, false, "compact label type"},
    {"li", false, false, "type value"},
    {"dl", false, false, "compact"},
    {"dt", false, false, ""},
    {"dd", false, false, ""},
    {"figure", false, false, ""},
    {"figcaption", false, false, ""},
    {"div", false, false, "align"},
    // Text-level elements.
    {"a", false, false, "charset coords download href hreflang name ping referrerpolicy rel rev shape target type"},
    {"em", false, false, ""},
    {"strong", false, false, ""},
    {"small", false, false, ""},
    {"s", false, false, ""},
    {"cite", false, false, ""},
    {"q", false, false, "cite"},
    {"dfn", false, false, ""},
    {"abbr", false, false, ""},
    {"ruby", false, false, ""},
    {"rt", false, false, ""},
    {"rp", false, false, ""},
    {"data", false, false, "value"},
    {"time", false, false, "datetime"},
    {"code", false, false, ""},
    {"var", false, false, ""},
    {"samp", false, false, ""},
    {"kbd", false, false, ""},
    {"sub", false, false, ""},
    {"sup", false, false, ""},
    {"i", false, false, ""},
    {"b", false, false, ""},
    {"u", false, false, ""},
    {"mark", false, false, ""},
    {"bdi", false, false, ""},
    {"bdo", false, false, ""},
    {"span", false, false, ""},
    {"br", true, false, "clear"},
    {"wbr", true, false, ""},
    {"ins", false, false, "cite datetime"},
    {"del", false, false, "cite datetime"},
    // Embedded content.
    {"picture", false, false, ""},
    {"source", true, false, "height media sizes src srcset type width"},
    {"img", true, false,
     "align alt border crossorigin decoding fetchpriority height hspace ismap loading longdesc lowsrc name "
     "referrerpolicy sizes src srcset usemap vspace width"},
    {"iframe", false, false,
     "align allow allowfullscreen frameborder height loading longdesc marginheight marginwidth name "
     "referrerpolicy sandbox scrolling src srcdoc width"},
    {"embed", true, false, "align height src type width"},
    {"object", false, false,
     "align archive border classid codebase codetype data declare form height hspace name standby type "
     "typemustmatch usemap vspace width"},
    {"video", false, false, "autoplay controls crossorigin height loop muted playsinline poster preload src width"},
    {"audio", false, false, "autoplay controls crossorigin loop muted preload src"},
    {"track", true, false, "default kind label src srclang"},
    {"map", false, false, "name"},
    {"area", true, false, "alt coords download href hreflang nohref ping referrerpolicy rel shape target type"},
    {"svg", false, false, "height preserveAspectRatio viewBox width xmlns"},
    {"math", false, false, "display"},
    {"canvas", false, false, "height width"},
    // Tables.
    {"table", false, false,
     "align background bgcolor border bordercolor cellpadding cellspacing frame height rules summary width"},
    {"caption", false, false, "align"},
    {"colgroup", false, false, "align char charoff span valign width"},
    {"col", true, false, "align char charoff span valign width"},
    {"tbody", false, false, "align char charoff valign"},
    {"thead", false, false, "align char charoff valign"},
    {"tfoot", false, false, "align char charoff valign"},
    {"tr", false, false, "align bgcolor char charoff valign"},
    {"td", false, false,
     "abbr align axis background bgcolor char charoff colspan headers height nowrap rowspan scope valign width"},
    {"th", false, false,
     "abbr align axis background bgcolor char charoff colspan headers height nowrap rowspan scope valign width"},
    // Forms.
    {"form", false, false, "accept accept-charset action autocomplete enctype method name novalidate rel target"},
    {"label", false, false, "for form"},
    {"input", true, false,
     "accept align alt autocomplete capture checked dirname disabled form formaction formenctype formmethod "
     "formnovalidate formtarget height ismap list max maxlength min minlength multiple name pattern "
     "placeholder popovertarget popovertargetaction readonly required size src step type usemap value width"},
    {"button", false, false,
     "disabled form formaction formenctype formmethod formnovalidate formtarget name popovertarget "
     "popovertargetaction type value"},
    {"select", false, false, "autocomplete disabled form multiple name required size"},
    {"datalist", false, false, ""},
    {"optgroup", false, false, "disabled label"},
    {"option", false, false, "disabled label selected value"},
    {"textarea", false, false,
     "autocomplete cols dirname disabled form maxlength minlength name placeholder readonly required rows wrap"},
    {"output", false, false, "for form name"},
    {"progress", false, false, "max value"},
    {"meter", false, false, "high low max min optimum value"},
    {"fieldset", false, false, "disabled form name"},
    {"legend", false, false, "align"},
    // Interactive elements and scripting.
    {"details", false, false, "name open"},
    {"summary", false, false, ""},
    {"dialog", false, false, "open"},
    {"script", false, false,
     "async blocking charset crossorigin defer fetchpriority integrity language nomodule referrerpolicy src type"},
    {"noscript", false, false, ""},
    {"template", false, false,
     "shadowrootclonable shadowrootdelegatesfocus shadowrootmode shadowrootserializable"},
    {"slot", false, false, "name"},
    // Older elements that pages still hold.
    {"acronym", false, true, ""},
    {"applet", false, true, "align alt archive code codebase height hspace name object vspace width"},
    {"basefont", true, true, "color face size"},
    {"big", false, true, ""},
    {"blink", false, true, ""},
    {"center", false, true, ""},
    {"dir", false, true, "compact"},
    {"font", false, true, "color face size"},
    {"frame", true, true, "frameborder longdesc marginheight marginwidth name noresize scrolling src"},
    {"frameset", false, true, "border bordercolor cols frameborder framespacing onload onunload rows"},
    {"isindex", true, true, "action prompt"},
    {"keygen", true, true, "autofocus challenge disabled form keytype name"},
    {"listing", false, true, ""},
    {"marquee", false, true,
     "behavior bgcolor direction height hspace loop scrollamount scrolldelay truespeed vspace width"},
    {"nobr", false, true, ""},
    {"noembed", false, true, ""},
    {"noframes", false, true, ""},
    {"param", true, true, "name type value valuetype"},
    {"plaintext", false, true, ""},
    {"rb", false, true, ""},
    {"rtc", false, true, ""},
    {"strike", false, true, ""},
    {"tt", false, true, ""},
    {"xmp", false, true, ""},
};

// Worked out from the array itself, so a row added or removed above needs no second change. It has
// to stand below the table: sizeof needs the finished array, whose length comes from its
// initializer. Through a pointer to the first row the same division would not give the number of
// rows, which is why other code needs this constant.
const int ElementCount = int(sizeof Elements / sizeof Elements[0]);

// One string in the same form as the attribute lists of the elements: names with single blanks
// between them. The compiler joins the adjacent literals without adding anything, so each piece
// but the last must end in a blank; without the one behind "id", the list would hold "idinert" in
// place of id and inert. The plain attributes come first and the event handlers after them, each
// part in alphabetical order, but the string as a whole is not sorted: onabort follows
// writingsuggestions. Being a pointer, it gives its length through its terminating null, not
// through sizeof.
const char *const GlobalAttributes =
    "accesskey autocapitalize autocorrect autofocus class contenteditable dir draggable enterkeyhint hidden id "
    "inert inputmode is itemid itemprop itemref itemscope itemtype lang nonce popover slot spellcheck style "
    "tabindex title translate writingsuggestions "
    "onabort onblur onchange onclick oncontextmenu oncopy oncut ondblclick ondrag ondragend ondragenter "
    "ondragleave ondragover ondragstart ondrop onerror onfocus oninput oninvalid onkeydown onkeypress onkeyup "
    "onload onmousedown onmouseenter onmouseleave onmousemove onmouseout onmouseover onmouseup onpaste "
    "onreset onresize onscroll onselect onsubmit ontoggle onwheel";

// Each row gives the elements it holds for, one attribute and that attribute's values; elements
// and values are lists separated by blanks, and "*" stands for every element. An attribute has
// several rows where its values depend on the element: align offers "top middle bottom left right"
// on img but "left center right justify char" on td. No element and attribute pair is covered
// twice, so the order of rows decides nothing; keep it so when adding one. Values keep their case,
// since "a" and "A" are different types of ol. In HTML, rel and sandbox may hold several of their
// values at once.
const ValueEntry Values[] = {
    // Global attributes.
    {"*", "dir", "ltr rtl auto"},
    {"*", "draggable", "true false"},
    {"*", "contenteditable", "true false plaintext-only"},
    {"*", "spellcheck", "true false"},
    {"*", "translate", "yes no"},
    {"*", "autocapitalize", "off none on sentences words characters"},
    {"*", "autocorrect", "on off"},
    {"*", "enterkeyhint", "enter done go next previous search send"},
    {"*", "inputmode", "none text tel url email numeric decimal search"},
    {"*", "hidden", "hidden until-found"},
    {"*", "popover", "auto manual hint"},
    {"*", "writingsuggestions", "true false"},
    // Forms.
    {"input", "type",
     "text password checkbox radio submit reset button hidden file image email url tel search number range "
     "date month week time datetime-local color"},
    {"button", "type", "submit reset button"},
    {"form", "method", "get post dialog"},
    {"input button", "formmethod", "get post dialog"},
    {"form", "enctype", "application/x-www-form-urlencoded multipart/form-data text/plain"},
    {"input button", "formenctype", "application/x-www-form-urlencoded multipart/form-data text/plain"},
    {"form select textarea", "autocomplete", "on off"},
    {"input", "autocomplete",
     "on off name email username new-password current-password one-time-code tel url street-address "
     "postal-code country organization bday"},
    {"input button", "popovertargetaction", "toggle show hide"},
    {"input", "capture", "user environment"},
    {"textarea", "wrap", "soft hard"},
    {"keygen", "keytype", "rsa dsa ec"},
    // Links and targets.
    {"a area base form", "target", "_blank _self _parent _top"},
    {"input button", "formtarget", "_blank _self _parent _top"},
    {"a area", "shape", "default rect circle poly"},
    {"link", "rel",
     "stylesheet icon alternate author canonical dns-prefetch expect help license manifest modulepreload next "
     "pingback preconnect prefetch preload prev search"},
    {"a area", "rel", "alternate author bookmark external help license next nofollow noopener noreferrer opener prev search tag"},
    {"form", "rel", "external help license next nofollow noopener noreferrer opener prev search"},
    {"link", "as", "audio document embed fetch font image object script style track video worker"},
    {"a area iframe img link script", "referrerpolicy",
     "no-referrer no-referrer-when-downgrade origin origin-when-cross-origin same-origin strict-origin "
     "strict-origin-when-cross-origin unsafe-url"},
    {"audio img link script video", "crossorigin", "anonymous use-credentials"},
    {"img link script", "fetchpriority", "high low auto"},
    {"link script style", "blocking", "render"},
    // Lists.
    {"ol", "type", "1 a A i I"},
    {"ul", "type", "disc circle square"},
    {"li", "type", "1 a A i I disc circle square"},
    // Alignment.
    {"h1 h2 h3 h4 h5 h6 p div", "align", "left center right justify"},
    {"caption legend", "align", "top bottom left right"},
    {"img object applet iframe input embed", "align", "top middle bottom left right"},
    {"hr table", "align", "left center right"},
    {"col colgroup tbody thead tfoot tr td th", "align", "left center right justify char"},
    {"col colgroup tbody thead tfoot tr td th", "valign", "top middle bottom baseline"},
    {"td th", "scope", "row col rowgroup colgroup"},
    {"table", "frame", "void above below hsides lhs rhs vsides box border"},
    {"table", "rules", "none groups rows cols all"},
    {"br", "clear", "left right all none"},
    // Embedded content and media.
    {"img iframe", "loading", "lazy eager"},
    {"img", "decoding", "sync async auto"},
    {"audio video", "preload", "none metadata auto"},
    {"track", "kind", "subtitles captions descriptions chapters metadata"},
    {"iframe", "sandbox",
     "allow-downloads allow-forms allow-modals allow-orientation-lock allow-pointer-lock allow-popups "
     "allow-popups-to-escape-sandbox allow-presentation allow-same-origin allow-scripts allow-top-navigation "
     "allow-top-navigation-by-user-activation allow-top-navigation-to-custom-protocols"},
    {"iframe frame", "scrolling", "yes no auto"},
    {"iframe frame", "frameborder", "1 0"},
    {"param", "valuetype", "data ref object"},
    {"template", "shadowrootmode", "open closed"},
    // Metadata and scripts.
    {"meta", "http-equiv", "content-type default-style refresh x-ua-compatible content-security-policy"},
    {"meta", "name",
     "application-name author description generator keywords referrer robots theme-color color-scheme viewport"},
    {"script", "type", "text/javascript module importmap"},
    {"style", "type", "text/css"},
    // Older elements.
    {"font basefont", "size", "1 2 3 4 5 6 7 +1 +2 +3 +4 -1 -2"},
    {"marquee", "behavior", "scroll slide alternate"},
    {"marquee", "direction", "left right up down"},
};

// Follows the number of rows, as ElementCount does for its table. A row that names several
// elements, such as the one for "td th", counts once, so this is not the number of element and
// attribute pairs.
const int ValueCount = int(sizeof Values / sizeof Values[0]);

} // namespace kivo::vocabulary
