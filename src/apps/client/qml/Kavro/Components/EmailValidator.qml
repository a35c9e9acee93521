import QtQuick

// An e-mail address: a local part, "@", and a domain with at least one dot.
RegularExpressionValidator {
    regularExpression: /[a-zA-Z0-9_.!#$%&'"*+\/=?^`{|}~-]+@[a-zA-Z0-9-]+(\.[a-zA-Z0-9-]+)+/
}
