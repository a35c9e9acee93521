.pragma library

// Russian plural forms for a count: form(n, "%1 участник", "%1 участника", "%1 участников")
// gives "1 участник", "2 участника", "5 участников", "11 участников", "21 участник".
function form(n, one, few, many) {
    const count = Math.abs(Math.trunc(n))
    const tens = count % 100
    const units = count % 10
    let text = many
    if (units === 1 && tens !== 11)
        text = one
    else if (units >= 2 && units <= 4 && (tens < 12 || tens > 14))
        text = few
    return text.replace("%1", String(n))
}
