// What the tests add to the page's window: axe-core's scanner, injected by
// addScriptTag, what motion.test.mjs records of the animations it sees, and
// the engine's module, which the page's benchmark keeps to time its calls.
interface Window {
    axe: typeof import('axe-core');
    motionSeen: { longest: number; tokens: number; moved: number; frame?: number };
    queueBenchEngine: any;
}
