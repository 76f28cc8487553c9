// What the tests add to the page's window: axe-core's scanner, injected by
// addScriptTag, and what motion.test.mjs records of the animations it sees.
interface Window {
    axe: typeof import('axe-core');
    motionSeen: { longest: number; tokens: number; moved: number; frame?: number };
}
