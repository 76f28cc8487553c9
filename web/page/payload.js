// What the page carries packed: everything it needs only once it is painted
// (its script, the engine and its WebAssembly, the catalogues, the rules'
// data), compressed as one deflate stream and kept in the page as text.
// The build packs it (web/assemble.mjs, with `pack`), the page's start
// (start.js) unpacks it after the first paint.
//
// The text holds seven bits a character: a stream of bytes read seven bits
// at a time, each group written as the ASCII character of its value. Three
// values would not come through the HTML parser as they are (NUL becomes
// U+FFFD, CR becomes LF, and `<` could end the script element that holds the
// text), so a group of one of those values is written together with the
// group after it as one character from U+0100 up: 0x100 + 128 * (which of
// the three) + the next group. Base64 would take six bits a character.

/** The group values that are not written as themselves. */
const unsafe = [0x00, 0x0d, 0x3c];
const escapeBase = 0x100;

/**
 * The text of `bytes`, seven bits a character.
 * @param {Uint8Array} bytes
 */
export function toText(bytes) {
    /** @type {number[]} */
    const groups = [];
    let held = 0;
    let bits = 0;
    for (const byte of bytes) {
        held = (held << 8) | byte;
        bits += 8;
        while (bits >= 7) {
            bits -= 7;
            groups.push((held >> bits) & 0x7f);
        }
        held &= (1 << bits) - 1;
    }
    if (bits > 0) groups.push((held << (7 - bits)) & 0x7f);
    /** @type {string[]} */
    const characters = [];
    for (let index = 0; index < groups.length; ++index) {
        const which = unsafe.indexOf(groups[index]);
        if (which < 0) {
            characters.push(String.fromCharCode(groups[index]));
        } else {
            // The last group has no group after it: it takes a zero, which
            // the reader drops as it stops at the length given.
            const next = index + 1 < groups.length ? groups[++index] : 0;
            characters.push(String.fromCharCode(escapeBase + (which << 7) + next));
        }
    }
    return characters.join('');
}

/** Whether an ASCII character stands for one of `unsafe`, and so cannot be in the text. */
const isUnsafe = new Uint8Array(0x80).map((_, code) => Number(unsafe.includes(code)));

/**
 * The first `length` bytes of the text `toText` wrote, or null when the
 * text holds a character it cannot have written.
 * @param {string} text
 * @param {number} length
 */
export function fromText(text, length) {
    const bytes = new Uint8Array(length);
    let held = 0;
    let bits = 0;
    let at = 0;
    for (let index = 0; index < text.length; ++index) {
        const code = text.charCodeAt(index);
        if (code < 0x80) {
            if (isUnsafe[code]) return null;
            held = (held << 7) | code;
            bits += 7;
        } else {
            const which = (code - escapeBase) >> 7;
            if (code < escapeBase || which >= unsafe.length) return null;
            held = (held << 14) | (unsafe[which] << 7) | ((code - escapeBase) & 0x7f);
            bits += 14;
        }
        while (bits >= 8) {
            bits -= 8;
            if (at < length) bytes[at++] = (held >> bits) & 0xff;
        }
        held &= (1 << bits) - 1;
    }
    return at === length ? bytes : null;
}

/**
 * The parts as one stream of bytes and the list that cuts it up again:
 * each part's name and its length in bytes, in order.
 * @param {[string, Uint8Array][]} parts
 */
export function joinParts(parts) {
    const whole = new Uint8Array(parts.reduce((sum, [, bytes]) => sum + bytes.length, 0));
    let at = 0;
    for (const [, bytes] of parts) {
        whole.set(bytes, at);
        at += bytes.length;
    }
    return { whole, lengths: parts.map(([name, bytes]) => /** @type {[string, number]} */ ([name, bytes.length])) };
}

/**
 * The parts of `whole` by name, as `lengths` cut it; null when they do not
 * add up to it.
 * @param {Uint8Array} whole
 * @param {[string, number][]} lengths
 */
export function splitParts(whole, lengths) {
    /** @type {Record<string, Uint8Array>} */
    const parts = {};
    let at = 0;
    for (const [name, length] of lengths) {
        parts[name] = whole.subarray(at, at + length);
        at += length;
    }
    return at === whole.length ? parts : null;
}
