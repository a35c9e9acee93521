.pragma library

// Rich-text snippets. Texts and URLs go in unchanged: callers escape what needs it.

function link(url, text, underline, color) {
    let style = underline ? "text-decoration: underline;" : "text-decoration: none;"
    if (color !== undefined && color !== "")
        style += " color: " + color + ";"
    return "<a href=\"" + url + "\" style=\"" + style + "\">" + text + "</a>"
}

function highlightedText(color, text) {
    return "<font color=\"" + color + "\">" + text + "</font>"
}

function preserveWhitespace(text) {
    return "<p style=\"white-space:pre\">" + text + "</p>"
}

function preserveWhitespaceWrapped(text) {
    return "<p style=\"white-space:pre-wrap\">" + text + "</p>"
}

function capitalizeFirstLetter(string) {
    return string.charAt(0).toUpperCase() + string.slice(1)
}

// Not for hot paths.
function replaceAll(str, substr, newSubstr) {
    return str.split(substr).join(newSubstr)
}

// A #AARRGGBB colour of the given opacity.
function opaqueColor(color, opacity) {
    const alpha = Math.round(opacity * 255).toString(16).padStart(2, "0")
    const c = Qt.color(color)
    const hex = v => Math.round(v * 255).toString(16).padStart(2, "0")
    return "#" + alpha + hex(c.r) + hex(c.g) + hex(c.b)
}

// The words of our own rich text for a screen reader: line breaks become spaces, tags go.
function plainText(markup) {
    return markup.replace(/<br\s*\/?>/gi, " ").replace(/<[^>]*>/g, "").replace(/&nbsp;/g, " ")
        .replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, "\"")
        .replace(/&amp;/g, "&").replace(/\s+/g, " ").trim()
}
